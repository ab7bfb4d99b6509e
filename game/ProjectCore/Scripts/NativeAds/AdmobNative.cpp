#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"

// The loaders come with the native views.
void AdmobNative::Init() {}
