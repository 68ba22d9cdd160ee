#pragma once

#include "../Shared/EcalCallObserver.h"

#include <string_view>

namespace ZevEcal
{
// Reports a call to the test hook's observer, if one is installed.
void ObserveInitialize(int ArgumentCount, const char* const* Arguments, const char* UnitName, unsigned int Components);
void ObservePublisherCreate(std::string_view Topic, const FZevEcalQos* Qos);
void ObserveSubscriberCreate(std::string_view Topic, const FZevEcalQos* Qos);
void ObservePublisherSetLayerMode(std::string_view Topic, int Layer, int Mode);
} // namespace ZevEcal
