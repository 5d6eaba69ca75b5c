#pragma once
// Runs the built game as a child process and collects what it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out, err;
  int ErrLines() const {
    int n = 0;
    for (char c : err) n += c == '\n';
    return n;
  }
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A started program, its standard output and error going into files.
struct RunningVantrel {
  pid_t pid = -1;
  std::filesystem::path outPath, errPath;
};

// Starts the program bin with args (no shell); in the folder cwd when one is given; the
// environment variable envName (when given) set to envValue, or removed when envValue is null.
inline RunningVantrel StartProgram(const std::string& bin, const std::vector<std::string>& args,
                                   const std::string& cwd = {}, const char* envName = nullptr,
                                   const char* envValue = nullptr) {
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path base = fs::temp_directory_path() /
                  ("vantrel-run-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  RunningVantrel run{-1, base.string() + ".out", base.string() + ".err"};
  run.pid = fork();
  if (run.pid == 0) {
    FILE* o = std::fopen(run.outPath.c_str(), "w");
    FILE* e = std::fopen(run.errPath.c_str(), "w");
    dup2(fileno(o), 1);
    dup2(fileno(e), 2);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    if (envName && envValue) setenv(envName, envValue, 1);
    if (envName && !envValue) unsetenv(envName);
    std::vector<char*> argv;
    std::string program = bin;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return run;
}

// Starts build/vantrel with args (no shell).
inline RunningVantrel StartVantrel(const std::vector<std::string>& args) {
  return StartProgram(VANTREL_BINARY, args);
}

// Waits for it to end; one still running after `limitSeconds` is killed (status -1).
inline ProcessResult WaitVantrel(const RunningVantrel& run, double limitSeconds = 600) {
  int wstatus = 0;
  for (double waited = 0; waitpid(run.pid, &wstatus, WNOHANG) == 0; waited += 0.01) {
    if (waited >= limitSeconds) {
      kill(run.pid, SIGKILL);
      waitpid(run.pid, &wstatus, 0);
      break;
    }
    usleep(10'000);
  }
  ProcessResult r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.out = ReadFile(run.outPath);
  r.err = ReadFile(run.errPath);
  std::filesystem::remove(run.outPath);
  std::filesystem::remove(run.errPath);
  return r;
}

// Runs the program bin with args to its end (see StartProgram).
inline ProcessResult RunProgram(const std::string& bin, const std::vector<std::string>& args,
                                const std::string& cwd = {}, const char* envName = nullptr,
                                const char* envValue = nullptr) {
  return WaitVantrel(StartProgram(bin, args, cwd, envName, envValue));
}

// Runs build/vantrel with args (no shell) to its end.
inline ProcessResult RunVantrel(const std::vector<std::string>& args) {
  return RunProgram(VANTREL_BINARY, args);
}

// A fresh directory under the system's temp folder, removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("vantrel-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  std::string str() const { return path.string(); }
};

}  // namespace vt::test
