// Planted fault: the game reaches the app.
  #  include "app/CommandLine.h"
