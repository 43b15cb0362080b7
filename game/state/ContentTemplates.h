// The content items' attachments as templates (the names UnlockContentSettings gives):
// "PriceTag", "VideoLock" and "NewMarker"; and stand-in toy templates for the catalogue's
// toy names that no toy builder has registered.
#pragma once

namespace tw {

class ContentTemplates {
public:
    static constexpr const char* PriceTag = "PriceTag";
    static constexpr const char* VideoLock = "VideoLock";
    static constexpr const char* NewMarker = "NewMarker";

    static void Register();
    // After the real toys: a chubby stand-in under every catalogue toy name still free.
    static void RegisterPlaceholderToys();
};

}  // namespace tw
