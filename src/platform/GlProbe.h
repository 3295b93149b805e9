#pragma once
// Which OpenGL this machine has: asked of a throwaway context in a short-lived helper process
// (the program itself), so that the driver's libraries, its memory and any fault of its own stay
// out of the game's process.
#include <string>

namespace GlProbe {
// The helper's side: when this process was started as the probe, reports the renderer's name on
// standard output and ends; otherwise returns at once. Done as the program is loaded.
void RunIfAsked();
// The name the OpenGL driver gives its renderer (GL_RENDERER) on `videoDriver`, or empty when no
// context could be made or no answer came within a few seconds.
std::string RendererName(const char* videoDriver);
// True for the renderers that draw on the processor (Mesa's llvmpipe, softpipe and swrast).
bool IsSoftwareRasteriser(const std::string& name);
}  // namespace GlProbe
