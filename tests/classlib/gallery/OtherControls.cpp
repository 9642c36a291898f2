#include "Gallery.h"

void AddOtherControls(TForm* /*form*/, int /*top*/) {}
