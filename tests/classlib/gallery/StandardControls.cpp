#include "Gallery.h"

void AddStandardControls(TForm* /*form*/, int /*top*/) {}
