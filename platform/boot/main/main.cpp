/*
 * Passes the arguments, without the executable's name, to runLauncher.
 */
#include <string>
#include <vector>

#include "platform/boot/launcher.h"

int main(int argc, char** argv) { return boot::runLauncher(std::vector<std::string>(argv + 1, argv + argc)); }
