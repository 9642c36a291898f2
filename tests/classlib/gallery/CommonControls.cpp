#include "Gallery.h"

void AddCommonControls(TForm* /*form*/, int /*top*/) {}
