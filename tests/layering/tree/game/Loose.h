// Planted fault: game code outside a subsystem folder.
#pragma once
