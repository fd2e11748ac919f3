/*
 * Connects a publisher, a server for the publisher's folder and a game, and wraps the cycle that
 * the tests repeat: restart, update the manifest, download, read. The key is put into the game
 * folder before a test body runs. The package is created by Restart, so a test publishes or ships
 * its files, calls Restart and only then uses Main.
 */
#pragma once

#include <set>
#include <string>

#include <gmock/gmock.h>

#include "engine/packages/DownloadCache.h"
#include "engine/packages/Packages.h"
#include "support/Publisher.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture::test {

/// A game, its publisher and the server between them.
class HostedPackage : public ::testing::Test {
protected:
    static constexpr engine::Seconds kPatient{60};

    HostedPackage() {
        publisher.ShipKey(engine::System::GameFolder());
        server.ServeFolder(publisher.ServerFolder());
    }

    static engine::Package& Main() { return engine::Packages::Get(Publisher::kPackage); }
    static Path Cache() { return engine::DownloadCacheFolder() / Publisher::kPackage; }

    /// As a new start of the application would: nothing but the disk is remembered.
    void Restart(engine::PlayMode mode) {
        engine::Packages::Shutdown();
        engine::Packages::Initialize();
        game.Await(engine::Packages::Create(Publisher::kPackage).Initialize(std::move(mode)));
    }
    void Restart() { Restart(HostAt(server.Url())); }

    void UpdateManifest(engine::Seconds timeout = kPatient) {
        // The inner wait gives the version that the server names, the outer one fetches its
        // manifest. The second true asks for the version to be saved, so that a later start finds
        // it.
        game.Await(Main().UpdateManifest(game.Await(Main().RequestVersion(true, timeout)), true, timeout));
    }
    void Download(engine::DownloadOptions options = {}, engine::DownloadCallbacks callbacks = {}) {
        game.Await(Main().CreateDownloader(options).run(std::move(callbacks)));
    }
    void RestartAndUpdate() {
        Restart();
        UpdateManifest();
        Download();
    }

    std::string Read(const std::string& address) {
        // A missing asset reads as "(none)", which keeps it apart from an empty file. Failures are
        // thrown instead.
        const auto asset = game.Await(Main().LoadAssetAsync<engine::TextAsset>(address));
        return asset ? std::string(engine::AsText(asset->Content())) : "(none)";
    }

    static std::set<std::string> FilesIn(const Path& folder) {
        std::set<std::string> names;
        if (!engine::IsFolder(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename());
        return names;
    }

    static std::string BundleOf(const engine::Manifest& manifest, std::string_view path) {
        return manifest.FindPath(path)->bundle.FileName();
    }

    // Destroyed in reverse order: the game goes before the server, and the server before the
    // publisher whose folder it serves.
    Publisher publisher;
    TestServer server;
    TestGame game;
};

}  // namespace overture::test
