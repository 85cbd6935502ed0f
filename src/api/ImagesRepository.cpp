// ImagesRepository: conditional download, cache replacement and the fall-backs.
#include "api/ImagesRepository.h"

#include "core/CustomLogger.h"
#include "core/EnvironmentConst.h"

#include <filesystem>
#include <system_error>

namespace Data::Repositories {

using LoggerUtils::CustomLogger;

// Fetches a bundle with a conditional GET and chooses between the answer's body and the cached
// file by status. The file lives in the persistent data folder and its entity tag in the player
// preferences, and the two must describe the same download. GetAssetBundle sends the stored tag,
// and ReplaceCache renews file and tag together. IsEntityTag guards both directions, so a
// malformed tag is neither sent nor stored.
bool ImagesRepository::IsEntityTag(std::string const& tag)
{
    std::string_view view(tag);
    if (view.starts_with("W/"))
        view.remove_prefix(2);
    // The length test rejects a lone quote, which would otherwise count as both the opening and
    // the closing one.
    if (view.size() < 2 || view.front() != '"' || view.back() != '"')
        return false;
    for (char c : view.substr(1, view.size() - 2)) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // be rejected as control characters.
        auto const u = static_cast<unsigned char>(c);
        if (u == '"' || u < 0x21 || u == 0x7F)
            return false;
    }
    return true;
}

Platform::Async::Task<std::vector<std::uint8_t>> ImagesRepository::GetHeroImagesAssetBundle()
{
    return GetAssetBundle(HeroBundleFile, HeroBundleServerPath, HeroBundleCachePath);
}

Platform::Async::Task<std::vector<std::uint8_t>> ImagesRepository::GetAssetBundle(
    std::string assetBundleFilename, std::string apiPath, std::string cachedFilepath)
{
    auto const address = EnvironmentConst::ApiBaseUrl() + apiPath + assetBundleFilename;
    std::string cachePath = cachedFilepath;
    for (auto& c : cachePath)
        if (c == '/')
            c = static_cast<char>(std::filesystem::path::preferred_separator);
    auto const folder = _fileIO.GetPersistentDataPath() + cachePath;
    auto const file = folder + assetBundleFilename;
    // Built from the path as passed in, with its forward slashes, so the key does not vary with
    // the platform's separator.
    auto const tagKey = "ETag_" + cachedFilepath + assetBundleFilename;

    Platform::Net::HttpRequestMessage request("GET", address);
    bool const cached = _fileIO.Exists(file);
    // The tag is sent only when the file is there, since a 304 brings no body to fall back on.
    if (cached && _playerPrefs.HasKey(tagKey)) {
        auto const tag = _playerPrefs.GetString(tagKey);
        // A tag that is not one (or that no longer decrypts) would spoil every later request.
        if (IsEntityTag(tag))
            request.Headers.Add("If-None-Match", tag);
        else
            _playerPrefs.DeleteString(tagKey);
    }
    auto response = co_await HttpClient().SendAsync(std::move(request));

    int const status = response.StatusCode;
    // Checked again because the file may have gone while the request was under way.
    if (status == 304 && _fileIO.Exists(file)) {
        auto bytes = co_await _fileIO.ReadBytesAsync(file);
        CustomLogger::Log("File " + assetBundleFilename + " read from cache");
        co_return bytes;
    }
    auto const& body = response.Content.Bytes();
    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    if (status == 200) {
        auto tag = response.Headers.GetFirst("ETag");
        // Without a valid tag the download is still returned, but the cache keeps its previous
        // file and tag.
        if (tag && IsEntityTag(*tag)) {
            co_await ReplaceCache(folder, file, tagKey, *tag, bytes);
            CustomLogger::Log("File " + assetBundleFilename + " saved");
        }
        co_return bytes;
    }
    // A 503, for example, yields the cached bundle and a warning; without a cached file it raises
    // below.
    if (status != 304 && _fileIO.Exists(file)) {
        CustomLogger::LogWarning("File " + assetBundleFilename + ": status " + std::to_string(status) + ", the cached copy is used");
        auto cachedBytes = co_await _fileIO.ReadBytesAsync(file);
        co_return cachedBytes;
    }
    if (status >= 400)
        throw Exceptions::HttpStatusCodeException(status, std::to_string(status), CorrelationIdOf(response), std::move(response));
    co_return bytes;
}

Platform::Async::Task<void> ImagesRepository::ReplaceCache(
    std::string folder, std::string file, std::string tagKey, std::string tag, std::vector<std::uint8_t> bytes)
{
    if (!_fileIO.DirectoryExists(folder))
        _fileIO.CreateDirectory(folder);
    _playerPrefs.DeleteString(tagKey);
    // Placed beside the target, so the rename stays within one file system.
    auto const temporary = file + ".download";
    // Removes what an interrupted earlier download may have left.
    _fileIO.Delete(temporary);
    co_await _fileIO.WriteBytesAsync(temporary, std::move(bytes));
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    // The old tag is already gone here, so the next request is unconditional and fetches the
    // bundle afresh.
    if (error) {
        _fileIO.Delete(temporary);
        throw std::filesystem::filesystem_error("replacing the cached bundle", temporary, file, error);
    }
    _playerPrefs.SetString(tagKey, tag);
}

} // namespace Data::Repositories
