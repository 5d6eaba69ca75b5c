/*
 * The program's entry point; RunApp's result becomes the exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return vt::RunApp(argc, argv); }
