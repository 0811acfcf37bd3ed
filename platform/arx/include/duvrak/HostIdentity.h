// Who the host program is, as the platform shows it to the person.
#pragma once

#include <string>

namespace duvrak {

// The caption of the host's alert boxes: "CADHost" until the host program sets its own.
const std::wstring& hostTitle();
void setHostTitle(std::wstring title);

}  // namespace duvrak
