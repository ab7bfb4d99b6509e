// SDL's Web Audio device calls two of Emscripten's library functions that nothing else pulls in;
// gw_sdl_audio_deps (called when the sound opens) brings them along.
mergeInto(LibraryManager.library, {
  gw_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  gw_sdl_audio_deps: function() {},
});
