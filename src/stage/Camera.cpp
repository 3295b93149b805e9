#include "stage/CameraState.h"

CameraStateRecord CameraState;

void UpdateCamera() {}
void FollowCamera(float, float, float, float, float) {}
