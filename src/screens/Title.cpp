// Stand-in until the title screen lands: it draws nothing.
#include "screens/Title.h"

void LoadTitleImages() {}
void ResetTitle() {}
void UpdateTitle() {}
