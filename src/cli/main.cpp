#include "cli/commands.h"

int main(int argc, char** argv) { return kaldor::cli::RunCli(argc, argv); }
