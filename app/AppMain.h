// Boots the engine and the game from the command line and runs the frame loop.
#pragma once

namespace tw::app {
int AppMain(int argc, char** argv);
}
