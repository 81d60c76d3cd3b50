// The ninetiles executable: everything lives in RunApp; main only guards it.

#include <exception>

#include "app/App.h"
#include "app/DemoScene.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    bool interactive = true;
    try {
        return nt::RunApp(argc, argv, nt::BuildDemoScene, interactive);
    } catch (const std::exception& failure) {
        nt::ReportFatalError(failure.what(), interactive);
    } catch (...) {
        nt::ReportFatalError("unknown failure", interactive);
    }
    return 1;
}
