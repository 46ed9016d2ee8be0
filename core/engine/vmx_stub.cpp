// Placeholder until the engine lands; replaced by the engine implementation.
#include "core/engine/vmx.h"
