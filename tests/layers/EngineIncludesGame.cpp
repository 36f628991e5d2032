// Built with the engine's include setting only, by the test EngineCannotIncludeGame, which
// passes when the compiler refuses the game header below: the engine cannot reach the game.
#include "player/PlayerController.h"
#include "scene/Scene.h"
