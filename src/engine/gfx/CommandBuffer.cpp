/*
 * Writes drawing down as labelled closures and later runs them in the same order on a player.
 * Arguments are captured by value and materials are prepared while recording, whereas targets and
 * temporary names are resolved only when the command plays, because the textures behind them may
 * not exist before.
 */
#include "engine/gfx/CommandBuffer.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Error.h"
#include "engine/gfx/CommandPlayer.h"
#include "engine/gfx/FaultLog.h"
#include "engine/gfx/TemporaryTextures.h"

namespace overture::engine {

void CommandBuffer::TakeTemporary(const Temporary& temporary, const TextureDescriptor& descriptor) {
    Add([=](CommandPlayer&) { TemporaryTextures::Take(temporary.name, descriptor); });
}

void CommandBuffer::ReleaseTemporary(const Temporary& temporary) {
    Add([=](CommandPlayer&) { TemporaryTextures::Release(temporary.name); });
}

void CommandBuffer::SetGlobalTexture(std::string name, RenderTarget texture) {
    Add([=](CommandPlayer& player) {
        // Looks the texture up at this point of the playback, so a temporary must have been taken
        // by an earlier command. The screen makes it throw.
        ShaderValues::Global().SetTexture(name, player.TextureToRead(texture));
    });
}

void CommandBuffer::SetGlobalVector(std::string name, Vec4 value) {
    Add([=](CommandPlayer&) { ShaderValues::Global().SetVector(name, value); });
}

void CommandBuffer::SetTarget(RenderTarget target) {
    Add([=](CommandPlayer& player) { player.SetTarget(target); });
}

void CommandBuffer::SetViewProjection(const Mat4& matrix) {
    Add([=](CommandPlayer& player) { player.SetViewProjection(matrix); });
}

void CommandBuffer::Draw(MeshDraw draw, const Material& material, int pass) {
    // Thrown to whoever records; inside the command it would only be logged and skipped by
    // `PlayOn`.
    if (!draw.mesh) throw NullValueError("there is no mesh to draw");
    // `Prepare` runs now, not in the closure, so a faulty material throws here.
    Add([draw = std::move(draw), prepared = material.Prepare(pass)](CommandPlayer& player) {
        player.Draw(draw, prepared);
    });
}

void CommandBuffer::DrawFullScreen(RenderTarget target, const Material& material, int pass) {
    Add([target, prepared = material.Prepare(pass)](CommandPlayer& player) {
        // A null target means the screen. With no picture, "_Picture" is looked up like any other
        // texture.
        player.Cover(player.TextureOf(target).get(), prepared, nullptr);
    });
}

void CommandBuffer::Blit(RenderTarget source, RenderTarget target, const Material& material, int pass) {
    Add([source, target, prepared = material.Prepare(pass)](CommandPlayer& player) {
        player.Cover(player.TextureOf(target).get(), prepared, player.TextureToRead(source).get());
    });
}

void CommandBuffer::Blit(RenderTarget source, RenderTarget target) {
    Add([=](CommandPlayer& player) {
        player.Copy(*player.TextureToRead(source), player.TextureOf(target).get());
    });
}

void CommandBuffer::Append(CommandBuffer&& other) {
    std::ranges::move(other.commands_, std::back_inserter(commands_));
    // The moved-from commands are still in the list, and the other buffer would play them if they
    // stayed.
    other.commands_.clear();
}

void CommandBuffer::PlayOn(CommandPlayer& player) const {
    for (const Command& command : commands_) {
        // Set for each command, since appended ones keep the label of the buffer they were
        // recorded in.
        player.SetLabel(command.label);
        // Guarded one by one, so the commands after a failed one still run.
        FaultLog::Guard(command.label, [&] { command.action(player); });
    }
}

}  // namespace overture::engine
