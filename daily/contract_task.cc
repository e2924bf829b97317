#include "daily/contract_task.h"

#include <algorithm>

#include "daily/contracts.h"
#include "records/player_merge.h"
#include "records/player_record.h"

namespace daily {
namespace {

constexpr char kDoneMark = '*';

// Why a contract cannot be carried out; empty when it can.
std::string Fault(const Contract& c, int players) {
  auto known = [players](int n) { return n >= 1 && n <= players; };
  if (!known(c.victim)) return "victim " + std::to_string(c.victim) + " is not in the player file";
  if (!known(c.hirer)) return "hirer " + std::to_string(c.hirer) + " is not in the player file";
  if (MercenaryNumber(c.mercenary) == 0) return std::string("there is no mercenary '") + c.mercenary + "'";
  return "";
}

void CarryOut(DailyRun& run, records::RecordFile& players, const Contract& c) {
  records::PlayerRecord victim = records::DecodePlayer(players.Read(c.victim));
  std::string hirer = records::SpaceFreeName(records::DecodePlayer(players.Read(c.hirer)));
  int amount = StolenAmount(MercenaryNumber(c.mercenary), run.random);
  // Taken from the cash as it stands at the rewrite, in case a door changed
  // it since it was read.
  records::UpdatePlayer(players, c.victim, [amount](records::PlayerRecord& p) {
    p.Cash = std::max(p.Cash - static_cast<float>(amount), 0.0f);
    p.FirstName = records::SpaceFree(p.FirstName);
    p.LastName = records::SpaceFree(p.LastName);
  });
  run.news.AddStory({TheftStory(hirer, amount, records::SpaceFreeName(victim))});
}

// Carries out the contracts file `name` and removes it.
void CarryOutFile(DailyRun& run, const std::string& name) {
  {
    // A door that was appending when the file was taken aside finishes first:
    // appends hold a lock from the file's end.
    platform::DataFile file(run.io, name, platform::OpenMode::kReadWrite);
    platform::RangeLock wait(run.io, file.handle(), 0, 0);
  }
  records::RecordFile contracts(run.io, name, kContractLength, false);
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  int count = contracts.Count();
  // Every contract was made before the file was taken aside, against a
  // player already in the file, so both are counted and read once.
  int player_count = players.Count();
  std::string all = contracts.ReadRun(1, count);
  for (int n = 1; n <= count; ++n) {
    std::string record = all.substr(static_cast<size_t>(n - 1) * kContractLength, kContractLength);
    Contract c = DecodeContract(record);
    if (c.mercenary == kDoneMark) continue;
    std::string fault = Fault(c, player_count);
    if (!fault.empty()) {
      run.notes.push_back("Contract " + std::to_string(n) + " skipped: " + fault + ".");
      continue;
    }
    CarryOut(run, players, c);
    // Marked as done, so that a run which fails later and leaves the file
    // behind does not rob the victim a second time on the next run.
    record[4] = kDoneMark;
    contracts.Write(n, record);
  }
  players.Close();
  contracts.Close();
  run.io.Remove(name);
}

bool Exists(platform::DataIo& io, const std::string& name) {
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  return file.open();
}

}  // namespace

void ContractTask(DailyRun& run) {
  if (Exists(run.io, kContractsWorkName)) {
    run.notes.push_back(std::string("Carrying out the contracts left in ") + kContractsWorkName + " by an earlier run.");
    CarryOutFile(run, kContractsWorkName);
  }
  int count;
  {
    records::RecordFile contracts(run.io, kContractsName, kContractLength, false);
    count = contracts.Count();
  }
  if (count == 0) return;
  run.io.Rename(kContractsName, kContractsWorkName);
  CarryOutFile(run, kContractsWorkName);
}

}  // namespace daily
