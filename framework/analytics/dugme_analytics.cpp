/*
 * Forwards a click to the analytics singleton under the authored name; an empty name is logged as
 * an error and not reported, and without a singleton the click is dropped.
 */
#include "framework/analytics/dugme_analytics.h"

#include "engine/core/log.h"
#include "framework/analytics/analytics_manager.h"

namespace kurlos {

KURLOS_REGISTER(DugmeAnalytics)

void DugmeAnalytics::OnButtonClicked() {
    if (ParameterName.empty()) {
        eng::Log::Error("Parameter name " + ParameterName + " is null or empty.", this);
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->ReportButtonClick(ParameterName);
}

}  // namespace kurlos
