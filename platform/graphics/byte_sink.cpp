/*
 * Grows a string by each chunk handed in, turning std::bad_alloc into false so it never unwinds
 * through Cairo.
 */
#include "platform/graphics/byte_sink.h"

#include <new>
#include <string>

namespace platform {

bool AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace platform
