// The ninetiles executable: the game's scene in the application shell.

#include <cstdlib>  // defines __GLIBC__ on glibc

#include "app/App.h"
#include "app/GameScene.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The platform's workers allocate little, but large (decoded pictures, a few at a time):
    // glibc's arena per thread would keep each one's high-water mark resident besides the main
    // one (1.5 MB more at the first frame), for no speed that shows. Process-wide, so set here
    // before any thread starts.
    mallopt(M_ARENA_MAX, 1);
#endif
    return nt::RunMain(argc, argv, nt::BuildGameScene);
}
