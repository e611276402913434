#pragma once
// A data asset: an object that lives in content rather than in a scene (settings records, item
// records, level records). Shared through the asset database.

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {

class Asset : public Object {
    KURLOS_OBJECT(Asset, Object)
};

}  // namespace eng
