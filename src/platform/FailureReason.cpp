#include "platform/FailureReason.h"

#include <cerrno>
#include <system_error>

namespace tolvex {

std::string failureReason(int error) {
  switch (error) {
    case EACCES: return kNoPermissionReason;
    //: Why an operation failed: the item is gone.
    case ENOENT: return TOLVEX_TR_NOOP("Reason", "No longer exists.");
    case EPERM: return kNotPermittedReason;
    case EBUSY:
    case ETXTBSY: return kInUseReason;
    default: return std::system_category().message(error);
  }
}

}  // namespace tolvex
