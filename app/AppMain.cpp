namespace tw::app { int AppMain(int, char**) { return 0; } }
