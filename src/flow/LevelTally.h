#pragma once

#include "flow/LevelResults.h"

namespace roomfall {

class Scene;

// Gathers a level's results for its end screen: the start noted as the run starts and its end as
// it ends, the kills counted as they happen (a room's enemies go with its piece once the level has
// moved on, so the end cannot count them), and the rest read from the scene as the end screen
// opens, so that what lands between the end and the screen (a pickup in flight, a blast) counts.
class LevelTally {
public:
    void Begin(const Scene& scene);
    void End(const Scene& scene);
    void CountKill() { ++_kills; }
    LevelResults Finish(const Scene& scene, bool lost) const;

private:
    double _startSeconds = 0.0;
    double _endSeconds = 0.0;
    float _startBio = 0.0f;
    int _kills = 0;
};

} // namespace roomfall
