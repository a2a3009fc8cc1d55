void zorvatikaSdlPlaceholder() {}
