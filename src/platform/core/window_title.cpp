// The window's title as the program last set it; the SDL backend shows it.
#include "platform/platform.h"

namespace platform {
namespace {
std::string title = "Colony";
}

void setWindowTitle(const std::string& text) { title = text; }
const std::string& windowTitle() { return title; }

}  // namespace platform
