/*
 * Makes Box2D bodies for a screen, turning its units into metres. Every body comes from addBody,
 * and withBox adds a box fixture where one is wanted. A body holds only a bare pointer to its
 * node, so it must not be used to reach a node that is gone.
 */
#include <box2d/box2d.h>

#include "Toolkit.h"

namespace seaglow {
namespace {

constexpr float UnitsPerMetre = 32;

b2Body* addBody(b2World* world, b2BodyType type, Node* node, float x, float y) {
    b2BodyDef body;
    body.type = type;
    body.bullet = node != nullptr;
    body.position.Set(x / UnitsPerMetre, y / UnitsPerMetre);
    body.userData.pointer = reinterpret_cast<std::uintptr_t>(node);
    // Box2D makes no body while the world is stepping, so a contact callback has to put such calls
    // off.
    b2Body* added = world->CreateBody(&body);
    // Without a fixture that has density a dynamic body weighs nothing, and Box2D would let it hang in the air.
    const b2MassData oneKilogram{.mass = 1, .center = {0, 0}, .I = 0};
    added->SetMassData(&oneKilogram);
    return added;
}

// The default fixture has density 0, so adding it does not make Box2D recompute the mass, and the
// kilogram from addBody stays.
b2Body* withBox(b2Body* body, Vec2 halfSize, b2FixtureDef fixture = {}) {
    b2PolygonShape box;
    box.SetAsBox(halfSize.x / UnitsPerMetre, halfSize.y / UnitsPerMetre);
    // CreateFixture clones the shape, so the local box need only last for the call.
    fixture.shape = &box;
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

b2Body* AddBox(b2World* world, Node* parent, const std::string& file, float x, float y) {
    Sprite* sprite = createSprite(parent, file, x, y, 10);
    sprite->setScale(screenFit());
    return withBox(addBody(world, b2_dynamicBody, sprite, x, y), sprite->size().centre());
}

b2Body* AddWall(b2World* world, float halfWidth, float halfHeight, float x, float y) {
    b2FixtureDef wall;
    wall.density = 1;
    wall.friction = 1;
    wall.restitution = 0.1F;
    return withBox(addBody(world, b2_staticBody, nullptr, x, y), {halfWidth, halfHeight}, wall);
}

b2Body* AddBodyUsingShapes(b2World* world, Node* node, const std::string& /*shapeFile*/, float x, float y,
                           bool dynamic) {
    return addBody(world, dynamic ? b2_dynamicBody : b2_staticBody, node, x, y);
}

}  // namespace seaglow
