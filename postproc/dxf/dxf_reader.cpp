#include "postproc/dxf/dxf_reader.h"

#include <initializer_list>
#include <vector>

#include "postproc/dxf/block_entities.h"
#include "postproc/dxf/block_instances.h"
#include "postproc/dxf/piece_entities.h"
#include "postproc/dxf/piece_store.h"
#include "postproc/dxf/polyline_entities.h"
#include "postproc/dxf/reference_entities.h"

namespace postproc {

namespace {

// Reads one entity whose keyword was just read.
using EntityReader = void (*)(DxfReading& r, std::string_view keyword, int keywordLine);

// The readers by keyword. A keyword is matched whole; the table holds the keywords of each
// length apart, so that an item is held against a few of them.
class EntityTable {
 public:
  EntityTable() {
    for (const auto& [keyword, read] :
         std::initializer_list<Entry>{{"BLOCK", ReadBlockEntity},
                                      {"ENDBLK", ReadEndblkEntity},
                                      {"POLYLINE", ReadPolylineEntity},
                                      {"VERTEX", ReadVertexEntity},
                                      {"INSERT", ReadInsertEntity},
                                      {"ATTRIB", ReadAttribEntity},
                                      {"LWPOLYLINE", ReadLwPolylineEntity}}) {
      Add(keyword, read);
    }
    for (std::string_view keyword : LooseKeywords()) Add(keyword, ReadLooseEntity);
  }

  EntityReader Find(std::string_view item) const {
    if (item.size() >= byLength_.size()) return nullptr;
    for (const Entry& entry : byLength_[item.size()]) {
      if (entry.keyword[0] == item[0] && entry.keyword == item) return entry.read;
    }
    return nullptr;
  }

 private:
  struct Entry {
    std::string_view keyword;
    EntityReader read = nullptr;
  };
  // The first reader of a keyword stays.
  void Add(std::string_view keyword, EntityReader read) {
    if (keyword.empty() || Find(keyword) != nullptr) return;
    if (keyword.size() >= byLength_.size()) byLength_.resize(keyword.size() + 1);
    byLength_[keyword.size()].push_back({keyword, read});
  }

  std::vector<std::vector<Entry>> byLength_;
};

const EntityTable& Entities() {
  static const EntityTable table;
  return table;
}

}  // namespace

void ReadDxfEntity(DxfReading& r, std::string_view item) {
  if (r.reader.polyline.polyline != 0 && EndsVertexSequence(item)) FinishPolyline(r);
  const EntityReader read = Entities().Find(item);
  if (read == nullptr) return;
  // Nothing in a layout is part of the model.
  if (r.reader.block.paperSpace && item != "BLOCK" && item != "ENDBLK") return;
  read(r, item, r.groups.Line());
}

void FinishReading(DxfReading& r) {
  // The joined polylines come after the last one read, which must be complete first.
  if (PiecesWaiting(r.reader) && r.reader.polyline.polyline != 0) FinishPolyline(r);
  EndBlockDefinition(r);
  PlaceBlocks(r, [&r](const SawPointsNear& sawPoints) { StoreModelPieces(r, sawPoints); });
  r.reader.tallies.finished = true;
}

void ResetReader(ReaderState& reader, ContourStore& store) {
  reader.drawing = DrawingState{};
  reader.block = BlockDefinition{};
  reader.reference = LatestReference{};
  reader.polyline = PolylineInProgress{};
  reader.tallies = ReadingTallies{};
  reader.progress.Reset();
  store.closedCount = 0;
}

}  // namespace postproc
