// toyworkshop: the game executable.
#include "app/AppMain.h"

int main(int argc, char** argv) { return tw::app::AppMain(argc, argv); }
