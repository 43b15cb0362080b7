# Whether the game binary holds the cheat page: -DBIN=<binary> -DEXPECT=1 (debug) or 0.
file(STRINGS "${BIN}" hits REGEX "ZentrileCheatContent" LIMIT_COUNT 1)
list(LENGTH hits found)
if(EXPECT AND found EQUAL 0)
  message(FATAL_ERROR "${BIN} holds no cheat page, but a debug build carries it")
elseif(NOT EXPECT AND NOT found EQUAL 0)
  message(FATAL_ERROR "${BIN} holds cheat code: ${hits}")
endif()
