// Resource items: one file of the resource list each, which starts its loading when its group is
// requested, reports when its object is ready and keeps that object. Main thread only; images and
// sounds are loaded on their loader threads, which the items' polls watch through the objects'
// acquire-read flags.
#pragma once

#include <memory>
#include <string>

namespace Mako {

struct Image;
class Sound;

// An item is made by the resource manager when the resource list is read and kept for the
// process. States: not started (no object), loading (object made by load), loaded (the poll saw
// the object ready). `processed` is the manager's own mark, independent of these.
class ResourceItem {
  public:
    ResourceItem(std::string name, std::string path, std::string kind, std::string group,
                 std::string partner);
    virtual ~ResourceItem() = default;
    ResourceItem(const ResourceItem&) = delete;
    ResourceItem& operator=(const ResourceItem&) = delete;

    // Does nothing once loaded. Otherwise logs "[Resources] load <kind>: <name> -- <path>" and
    // starts the loading; the object exists when load returns.
    void load();
    // The per-frame poll: marks the item loaded once its object is ready.
    virtual void update() = 0;
    bool isLoaded() const { return loaded_; }
    // When loaded (and holding an object): logs "unload", deletes the object and clears loaded.
    // Items live for the process in the game; tests unload them.
    void unload();

    // The loaded object: the Image, the Sound or the text (a std::string), by class; null before
    // load. Owned by the item.
    virtual void* object() const = 0;

    // The file name, or for an atlas pair the file name followed by ":str" or ":img".
    const std::string& name() const { return name_; }
    // Relative to the resource root (Resources::resolvePath).
    const std::string& path() const { return path_; }
    // "image", "sound", "string", "params", "atlas-config" or "atlas-image".
    const std::string& kind() const { return kind_; }
    const std::string& group() const { return group_; }
    // For an atlas pair, the other item's name; empty otherwise.
    const std::string& partner() const { return partner_; }

    bool processed = false;

  protected:
    virtual void startLoading() = 0;
    virtual void deleteObject() = 0;
    // The kind written in the load and unload lines.
    virtual const char* logKind() const { return kind_.c_str(); }

    bool loaded_ = false;

  private:
    std::string name_;
    std::string path_;
    std::string kind_;
    std::string group_;
    std::string partner_;
};

// An image, or the image of an atlas pair (kind "atlas-image"), decoded and uploaded by the image
// loader. Loaded once the image's pending flag is seen clear.
class ResourceItemImage : public ResourceItem {
  public:
    using ResourceItem::ResourceItem;
    ~ResourceItemImage() override;
    void update() override;
    void* object() const override { return image_.get(); }
    Image* image() const { return image_.get(); }

  protected:
    void startLoading() override;
    void deleteObject() override;
    const char* logKind() const override { return "image"; }

  private:
    std::unique_ptr<Image> image_;
};

// A sound, read by the sound loader. Loaded once the sound's loading flag is seen clear, whether
// the file played or turned out missing (then the sound stays silent).
class ResourceItemSound : public ResourceItem {
  public:
    using ResourceItem::ResourceItem;
    ~ResourceItemSound() override;
    void update() override;
    void* object() const override { return sound_.get(); }
    Sound* sound() const { return sound_.get(); }

  protected:
    void startLoading() override;
    void deleteObject() override;

  private:
    std::unique_ptr<Sound> sound_;
};

// A text file (kind "string", "params" or "atlas-config"), read whole on the main thread and cut
// at its first zero byte; a missing file gives the empty text. Loaded at the first poll.
class ResourceItemString : public ResourceItem {
  public:
    using ResourceItem::ResourceItem;
    ~ResourceItemString() override;
    void update() override;
    void* object() const override { return text_.get(); }
    const std::string* text() const { return text_.get(); }

  protected:
    void startLoading() override;
    void deleteObject() override;

  private:
    std::unique_ptr<std::string> text_;
};

}  // namespace Mako
