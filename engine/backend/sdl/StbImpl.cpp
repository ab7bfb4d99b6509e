// The one translation unit that compiles the stb single-header libraries the backend uses. Any
// other user of stb_image, stb_image_write or stb_rect_pack includes the headers without the
// *_IMPLEMENTATION macros and links against these.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
