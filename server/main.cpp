/*
 * Hands the arguments, without the program name, to ServerCommands and returns its status.
 */
#include <iostream>

#include "ServerCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return server::ServerCommands::Run(args, std::cout, std::cerr);
}
