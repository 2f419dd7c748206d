#pragma once
// The numbered blocks by name, so that a block reference finds its block without comparing its
// name with that of every block: of the blocks that bear a name, the one numbered highest,
// which is the last match of a search through blocks 1 .. blockCount.
#include <set>
#include <string>
#include <unordered_map>

namespace postproc {

class BlockNameIndex {
 public:
  void Add(const std::string& name, int block) { blocks_[name].insert(block); }
  void Remove(const std::string& name, int block);
  // 0 when no numbered block bears the name.
  int LastOf(const std::string& name) const;
  void Clear() { blocks_.clear(); }

 private:
  std::unordered_map<std::string, std::set<int>> blocks_;
};

}  // namespace postproc
