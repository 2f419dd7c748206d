/*
 * Keeps the blocks filed under each name and answers with the last, or 0 for an unknown name.
 */
#include "postproc/core/block_name_index.h"

namespace postproc {

void BlockNameIndex::Remove(const std::string& name, int block) {
  const auto found = blocks_.find(name);
  if (found == blocks_.end()) return;
  found->second.erase(block);
  // LastOf dereferences rbegin(), so no name may keep an empty entry.
  if (found->second.empty()) blocks_.erase(found);
}

int BlockNameIndex::LastOf(const std::string& name) const {
  const auto found = blocks_.find(name);
  return found == blocks_.end() ? 0 : *found->second.rbegin();
}

}  // namespace postproc
