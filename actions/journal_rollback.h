#pragma once

#include <string>
#include <vector>

#include "actions/journal_format.h"

// Undoes the records of one run, the latest first: replaced files come back
// from their backups, made files and (empty) folders go, what was set aside
// returns to its place, links saved go, a pin removed is made again and one
// added is taken off, registry values get their earlier content back (or go)
// and keys made go, and a driver tool that ran is answered by its
// counterpart (UnReg.exe by the same folder's Reg.exe). Each undo checks
// that its change happened, so a run killed between a note and its change
// loses nothing. Records carried from an earlier journal are left alone.
void TakeBackRecords(const std::vector<JournalRecord>& records);

// True when the records changed something that was there before the run:
// an earlier version's files, links, pin or driver.
bool ChangedEarlierState(const std::vector<JournalRecord>& records);

// Takes back every run in the journal of `installDir` that was killed (it
// neither finished nor was taken back), the latest first, and notes them
// taken back, then forgets the journal when that leaves nothing of ours.
// False when there was no killed run.
bool TakeBackKilledRuns(const std::wstring& installDir);

// Once no run of the journal of `installDir` stands (each was taken back),
// the journal speaks of nothing on the machine: it goes, and so does the
// folder when a run had made it and it is empty now.
void ForgetTakenBackJournal(const std::wstring& installDir);
