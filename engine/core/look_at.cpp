/*
 * Passes eng::LookAt to KURLOS_REGISTER outside any namespace, hence the qualified name.
 */
#include "engine/core/look_at.h"

KURLOS_REGISTER(eng::LookAt)
