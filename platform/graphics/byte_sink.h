#pragma once
// Cairo writes its PNG and PDF files into memory: the bytes then go to their file through the
// one durable write (picture_file.h), never through a name that Cairo opens itself.
// Cairo's write functions adapt AppendBytes in one line each:
//   return AppendBytes(closure, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_NO_MEMORY;

// Cairo's own names of its types, so that no Cairo header reaches beyond platform's sources.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Appends the bytes to the std::string that `closure` points to; false when memory ran out.
bool AppendBytes(void* closure, const unsigned char* data, unsigned int length);

// Ends a PDF document drawn with `cr` on `pdf` (both are destroyed); Cairo's first failure is a
// std::runtime_error with PictureNotWritten of it.
void FinishPdf(cairo_t* cr, cairo_surface_t* pdf);

}  // namespace platform
