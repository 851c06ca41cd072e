#pragma once
// Rebuilds a store tab's list: every row of the list goes, and each catalogue record gets a
// copy of the row template (shown, named "row-<skin>", keeping the template's local layout)
// which `init` then fills.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

template <class Row, class Record, class Init>
void RebuildStoreRows(rh::GameObject* item, rh::Transform* content, const std::vector<Record>& records, Init init) {
  if (!content) return;
  for (size_t i = 0; i < content->childCount(); ++i) {
    rh::GameObject* g = content->GetChild(i)->gameObject();
    if (g == item || g->isDestroyed()) continue;
    g->SetActive(false);  // out of the layout now; destroyed at the end of the frame
    rh::Destroy(g);
  }
  if (!item) return;
  for (const Record& record : records) {
    rh::GameObject* copy = rh::Instantiate(item, content);
    if (!copy) continue;
    copy->SetName("row-" + std::to_string(record.skin));
    copy->SetActive(true);
    if (Row* row = copy->GetComponent<Row>()) init(*row, record);
  }
}
