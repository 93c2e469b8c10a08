#pragma once
// PgUp, PgDn, Home and End, and the placement of the cursor on the next-check slot.

namespace radid {

int LastPageTop();
int NextPageStart(int key);
void PageKey(int key);  // 73 PgUp, 81 PgDn, 71 Home, 79 End
void PlaceNextCheck();

}  // namespace radid
