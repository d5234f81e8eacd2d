#pragma once

namespace engine {
class FieldVisitor;
}

class AudioEvent;

// One choice of a composite sound event: an event and its relative chance.
struct CompositeEntry {
    AudioEvent* Event = nullptr;
    float Weight = 1.0f;

    void Fields(engine::FieldVisitor& v);
};
