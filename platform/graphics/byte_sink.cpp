#include "platform/graphics/byte_sink.h"

#include <cairo.h>

#include <new>
#include <stdexcept>
#include <string>

#include "platform/graphics/picture_file.h"

namespace platform {

bool AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void FinishPdf(cairo_t* cr, cairo_surface_t* pdf) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(
        PictureNotWritten(std::string("PDF (") + cairo_status_to_string(status) + ")"));
  }
}

}  // namespace platform
