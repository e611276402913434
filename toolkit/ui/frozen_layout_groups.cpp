/*
 * Registers the three freezing layout groups; the header holds their behaviour.
 */
#include "toolkit/ui/frozen_layout_groups.h"

namespace kurlos {

KURLOS_REGISTER(QMGridLayoutGroup)
KURLOS_REGISTER(QMHorizontalLayoutGroup)
KURLOS_REGISTER(QMVerticalLayoutGroup)

}  // namespace kurlos
