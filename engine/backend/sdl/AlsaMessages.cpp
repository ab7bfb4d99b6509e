#include "engine/backend/sdl/AlsaMessages.hpp"

#if GLASSWALK_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine::sdl {

#if GLASSWALK_HAVE_ALSA
namespace {

void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*format*/, ...) {}

}  // namespace
#endif

void silenceAlsaMessages() {
#if GLASSWALK_HAVE_ALSA
    // SDL loads the same libasound.so.2, so the handler covers its calls too.
    snd_lib_error_set_handler(&ignoreAlsaMessage);
#endif
}

}  // namespace engine::sdl
