#pragma once
// Loads assets before they are needed, one a step, so that a later frame that needs them (a level
// set-up dressing the next customer) finds them in the asset database instead of reading, decoding
// and uploading them all at once. A loaded model's pictures and meshes also go to the GPU in its
// step, since the first frame that draws them would otherwise pay for that too.
// Held assets stay loaded until Release. An address no content root has is skipped quietly (the
// set-up that needs it reports it); one that fails to load is skipped with the database's error.

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AssetDatabase;
class Object;

class AssetPreloader {
public:
    // Replaces what is still waiting; what was already loaded stays held.
    void Schedule(std::vector<std::string> addresses);
    // Holds, at once, the waiting assets the database already has (nothing is read), so that
    // unloading what is unused keeps them.
    void HoldLoaded(AssetDatabase& database);
    // Loads the next waiting address, if any; true when it loaded one.
    bool Step(AssetDatabase& database);
    // Lets go of everything held and waiting.
    void Release();

    std::size_t Waiting() const { return waiting.size(); }
    std::size_t Held() const { return held.size(); }

private:
    std::deque<std::string> waiting;
    std::vector<std::shared_ptr<Object>> held;
};

}  // namespace eng
