#pragma once
// A refusal of a document command: the rule that stopped it, with the exact text the operator
// is shown. Nothing is written when a command is refused (a refusal inside a write
// transaction rolls it back).
#include "kit/sys/Errors.h"

namespace documents {

class Refusal : public kit::Error {
public:
    using kit::Error::Error;
};

} // namespace documents
