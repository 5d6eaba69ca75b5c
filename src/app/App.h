#pragma once
// The program: parses the command line and runs the game, headless or in a window, or the
// store tool. Returns the process exit status.
namespace vt {
int RunApp(int argc, char** argv);
}
