#pragma once
// PgUp, PgDn, Home and End, and the placement of the cursor on the next-check slot.

namespace radid {

// The top of the page that holds the next-check slot (160 with a full register).
int LastPageTop();
// The moves of the page keys in the check columns: PgUp turns forward, PgDn back, Home
// goes to the first page and End to the last (in the ATM and deposit columns Home and
// End go to the top and the bottom, PgUp and PgDn are refused).
enum class PageTurn { kForward, kBack, kFirst, kLast };

// The PageTop a turn leads to: forward the page after the shown one (page 1 after the last
// page), back the page before it (the last page before page 1). Chirps for either when
// there is one page only. Leaves PageTop.
int PageTopAfter(PageTurn turn);
// The PageTop of the next of all five pages, empty ones too (page 1 after page 5).
int FollowingPageTop();
// What the page key of the turn does at the cursor cell, which it shows.
void TurnPage(PageTurn turn);
void PageKey(int key);  // 73 PgUp, 81 PgDn, 71 Home, 79 End
// In a check column, moves the cursor cell to the next-check slot (amount columns, with
// the proposed number shown and stored) or to the last check (mark and number columns).
// On a page other than the last it turns to the last page first and draws it, so the
// page shown always matches PageTop. Outside the check columns it does nothing. It does
// not show the cursor cell or take the highlight off the old one: callers do.
void PlaceNextCheck();

}  // namespace radid
