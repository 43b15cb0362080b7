// The error for a value the code has no logic for (an unknown task or reaction type): it
// goes to the caller, whose data is then wrong.
#pragma once

#include <stdexcept>

namespace tw {

class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace tw
