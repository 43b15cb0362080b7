// A toy template as the designers describe it (assets/resources/toys/<key>.json): its small
// skeleton, its paintable parts built from rounded shapes bound to bones, the unpainted face
// details on the head, the five accessory anchors with the accessories each holds, the pick
// capsule and the tuning of its filling and joints.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ItemModel.h"

namespace tw {

struct ToyDescription {
    static constexpr const char* Folder = "toys/";

    struct Bone {
        std::string name;
        std::string parent;            // empty: the hip (root bone)
        engine::vec3 position{0.0f};   // rest position in the toy's space
        engine::vec3 limit{30.0f, 20.0f, 20.0f};  // angular limits (x low/high, y, z) in degrees
    };
    struct Shape {
        std::string shape = "sphere";  // sphere, box (rounded), capsule, torus, drop
        std::string bone;              // the bone that carries it
        engine::vec3 position{0.0f};   // centre in the toy's space
        engine::vec3 rotation{0.0f};   // Euler degrees
        engine::vec3 size{1.0f};       // full extent along each axis
        engine::Color color = engine::Color::white();
    };
    struct Part {
        std::string name;
        std::vector<Shape> shapes;
    };
    struct Anchor {
        int location = 0;                  // AccesoirLocation
        engine::vec3 position{0.0f};       // in the toy's space
        engine::vec3 rotation{0.0f};
        float scale = 1.0f;
        std::vector<std::string> accesoirs;  // accessory keys shown on this anchor
    };
    struct Capsule {
        engine::vec3 center{0.0f, 0.5f, 0.0f};
        float radius = 0.4f;
        float height = 1.2f;
    };

    std::vector<Bone> bones;       // first: the hip; the one named topHead: the head-top
    std::string headBone = "Head";
    std::string topHeadBone = "HeadTop";
    std::vector<Part> parts;
    std::vector<Shape> details;    // eyes, nose ...: not painted, on headBone unless they name one
    std::vector<Anchor> anchors;
    Capsule capsule;
    engine::vec3 rotationConveyor{0.0f}, deltaConveyor{0.0f};
    engine::vec3 rotationFiller{0.0f}, deltaFiller{0.0f};
    float maxSecondsToGetFulls = 2.5f;
    float configurableJointMultiplyParam = 1.0f;
    float maximumAngularSpring = -1.0f;
    bool isAdultToy = false;
};

TW_FIELDS(ToyDescription::Bone, name, parent, position, limit)
TW_FIELDS(ToyDescription::Shape, shape, bone, position, rotation, size, color)
TW_FIELDS(ToyDescription::Part, name, shapes)
TW_FIELDS(ToyDescription::Anchor, location, position, rotation, scale, accesoirs)
TW_FIELDS(ToyDescription::Capsule, center, radius, height)
TW_FIELDS(ToyDescription, bones, headBone, topHeadBone, parts, details, anchors, capsule, rotationConveyor,
          deltaConveyor, rotationFiller, deltaFiller, maxSecondsToGetFulls, configurableJointMultiplyParam,
          maximumAngularSpring, isAdultToy)

}  // namespace tw
