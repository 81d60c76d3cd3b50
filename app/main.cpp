// The ninetiles executable: the game's scene in the application shell.

#include "app/App.h"
#include "app/GameScene.h"

int main(int argc, char** argv) {
    return nt::RunMain(argc, argv, nt::BuildGameScene);
}
