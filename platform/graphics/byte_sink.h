#pragma once
// Cairo writes its PNG and PDF files into memory: the bytes then go to their file through the
// one durable write (picture_file.h), never through a name that Cairo opens itself. Cairo's
// write functions adapt this in one line each:
//   return AppendBytes(closure, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_NO_MEMORY;

namespace platform {

// Appends the bytes to the std::string that `closure` points to; false when memory ran out.
bool AppendBytes(void* closure, const unsigned char* data, unsigned int length);

}  // namespace platform
