#pragma once
// The multitouch switch. While it is off, fingers beyond the first are ignored by the input; it
// can only be switched on where the settings support multitouch at all.

#include "toolkit/core/singleton.h"
#include "toolkit/multitouch/multitouch_settings.h"

namespace kurlos {

class MultitouchManager : public SingletonComponent<MultitouchManager> {
    KURLOS_COMPONENT(MultitouchManager, eng::Component)

public:
    void SetMultitouch(bool enabled);
    bool IsMultitouchEnabled() const;
    static const MultitouchSettings& Values();

protected:
    void AwakeInstance() override;
};

}  // namespace kurlos
