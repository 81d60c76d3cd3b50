// ninetiles-demo: the application shell around the engine's small demo scene, which the
// backend's end-to-end tests drive with scripts.

#include "app/App.h"
#include "app/DemoScene.h"

int main(int argc, char** argv) {
    return nt::RunMain(argc, argv, nt::BuildDemoScene);
}
